#pragma once
// The UI header the player fixture reaches for.
