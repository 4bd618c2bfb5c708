#include "combat/player/PlayerCorpse.hpp"

std::string PlayerCorpse::ToJson() const { return "{}"; }
std::optional<PlayerCorpse> PlayerCorpse::FromJson(const std::string&, std::string*) { return std::nullopt; }
