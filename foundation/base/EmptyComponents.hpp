#pragma once
// Components with no behaviour that content may attach.
#include "engine/core/Behaviour.hpp"

class Dimmer : public engine::Behaviour {};
class layout : public engine::Behaviour {};
class Fantasy {};
