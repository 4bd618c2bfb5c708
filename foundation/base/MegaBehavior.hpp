#pragma once
// Base of the game's scripted components: descendants by name through a map built on first
// use, delayed actions, and log lines that join values with ", ".
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/base/TextForm.hpp"

class MegaObject;

// The typed lookups' error: "No child with name '<name>'".
class NoChildError : public std::runtime_error {
 public:
  explicit NoChildError(const std::string& name) : std::runtime_error("No child with name '" + name + "'") {}
};

class MegaBehavior : public engine::Behaviour {
 public:
  // Name -> descendant, the last in pre-order winning; entries are weak and never removed.
  class Children {
   public:
    engine::Handle<engine::GameObject> transform;  // the root whose descendants it maps
    void ExtractChildren(engine::GameObject& root);
    void Rewalk() { if (auto* t = transform.Get()) ExtractChildren(*t); }
    bool Contains(const std::string& name) const { return map_.count(name) != 0; }
    // The map's missing-name error (std::out_of_range) for an unknown name.
    engine::GameObject* At(const std::string& name) const;
    std::size_t size() const { return map_.size(); }

   private:
    std::unordered_map<std::string, engine::Handle<engine::GameObject>> map_;
  };

  MegaObject* megaObject();
  Children& children();

  engine::GameObject* GetChild(const std::string& childName) { return children().At(childName); }
  // First descendant of `parent` with the name, in pre-order; none when missing.
  static engine::GameObject* GetChild(const std::string& childName, engine::GameObject* parent);

  template <class T>
  T* GetChild() {
    return GetChild<T>(SimpleName<T>());
  }
  template <class T>
  T* GetChild(const std::string& childName) {
    if (!children().Contains(childName)) throw NoChildError(childName);
    engine::GameObject* go = children().At(childName);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetChild(const std::string& childName, engine::GameObject* parent) {
    engine::GameObject* go = GetChild(childName, parent);
    if (!go) throw NoChildError(childName);
    return go->GetComponent<T>();
  }

  MegaObject* GetMegaChild(const std::string& childName);
  MegaObject* GetMegaChild(const std::string& childName, engine::GameObject* parent);

  glm::vec3 size() const { return GetSize(); }
  glm::vec3 GetSize() const { return GetSize(&gameObject()); }
  static glm::vec3 GetSize(const engine::GameObject* obj);

  template <class... V>
  void print(const V&... values) const {
    static_assert(sizeof...(V) >= 2 && sizeof...(V) <= 5);
    std::string line;
    ((line += (line.empty() ? "" : ", ") + TextForm::Of(values)), ...);
    engine::Log::Info(line);
  }

  // Waits `delay` seconds of game time on this component, then calls `func` once; never
  // called when the object is deactivated or destroyed first.
  void PerformWithDelay(float delay, std::function<void()> func);
  static engine::Routine Perform(float seconds, std::function<void()> func);

 protected:
  template <class T>
  std::string SimpleName() const {
    const auto* info = gameObject().engine().types().Find(typeid(T));
    return info ? info->name : std::string();
  }

 private:
  engine::Handle<MegaObject> megaObject_;
  std::unique_ptr<Children> children_;
};
