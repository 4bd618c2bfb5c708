/*
 * Keeps type descriptions findable by name and by C++ type, and turns a named operation into a
 * callable. types_ owns the descriptions, while both maps hold plain pointers to them.
 * BindOperation checks and converts the argument up front, so the function it returns needs just
 * the component.
 */
#include "engine/core/TypeRegistry.hpp"

#include <nlohmann/json.hpp>

namespace engine {

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
  // Emptied and refilled in place, so pointers that Find gave out earlier stay valid and see the
  // new description.
  if (auto it = byName_.find(name); it != byName_.end()) {
    // Registering again replaces the description (a game module registered twice).
    it->second->fields.clear();
    it->second->copiers.clear();
    it->second->operations.clear();
    it->second->required.clear();
    it->second->argOperations.clear();
    it->second->add = nullptr;
    it->second->base = typeid(void);
    it->second->make = nullptr;
    it->second->type = type;
    byType_[type] = it->second;
    return *it->second;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byName_[name] = raw;
  byType_[type] = raw;
  return *raw;
}

std::function<void(Component&)> TypeInfo::BindOperation(const std::string& op, const nlohmann::json* argument,
                                                         LoadContext& ctx) const {
  // This relies on ctx.Fail not returning, since the code below dereferences argument and the
  // found entry. The first failure separates an operation that exists but wants an argument from
  // an unknown name.
  if (!argument) {
    if (const auto* call = FindOperation(op)) return *call;
    if (argOperations.count(op)) ctx.Fail("'" + name + "." + op + "' needs an \"argument\"");
    ctx.Fail("'" + name + "' has no operation '" + op + "'");
  }
  auto it = argOperations.find(op);
  if (it == argOperations.end()) {
    if (FindOperation(op)) ctx.Fail("'" + name + "." + op + "' takes no argument");
    ctx.Fail("'" + name + "' has no operation '" + op + "' with an argument");
  }
  OperationArgument value;
  // The registered code picks the conversion: under 3, [4, 7] becomes IntPair{4, 7}, and codes
  // other than 0, 1 and 3 read a float.
  switch (it->second.argument) {
    case 0:
      if (!argument->is_string()) ctx.Fail("'" + name + "." + op + "' takes a text");
      value = argument->get<std::string>();
      break;
    case 1:
      value = ReadInteger<int>(*argument, ctx);
      break;
    case 3:
      if (!argument->is_array() || argument->size() != 2) ctx.Fail("'" + name + "." + op + "' takes two ints as [a, b]");
      value = IntPair{ReadInteger<int>((*argument)[0], ctx), ReadInteger<int>((*argument)[1], ctx)};
      break;
    default:
      value = ReadNumber<float>(*argument, ctx);
      break;
  }
  // Copied into the closure, so the bound function still works after a repeated Add clears
  // argOperations.
  auto call = it->second.call;
  return [call, value](Component& c) { call(c, value); };
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

// Matches the exact type; a derived class that was not registered gives null, even if its base
// was.
const TypeInfo* TypeRegistry::Find(const std::type_index& type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
