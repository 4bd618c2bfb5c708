#pragma once
// A player file reaching up to the UI by a relative path: the include check must fail this tree.
#include "../ui/Window.hpp"
