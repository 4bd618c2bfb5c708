#pragma once
// Base of every payload sent on the bus. A plain object with no fields: senders make a fresh
// event for each send and share it (std::shared_ptr), listeners may keep it.
struct GameEvent {};
