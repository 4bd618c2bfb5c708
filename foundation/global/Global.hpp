#pragma once
// The global service object: every component reaches the long-lived services through G::O.
// The services of later subsystems are declared here and filled from the start-up scene; their
// content fields are added to Global's registration by the subsystem that owns them.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

class Settings;
class Variables;
class DataManager;
class LocalizationManager;
class EventsServer;
class StoryManager;
class PopupsManager;
class ObjectsGenerator;
class SceneLoader;
class PlayerData;
class SimpleAudioManager;
class HTTPClient;
class TutorialManager;
class GlobalRef;

class Global : public engine::Behaviour {
 public:
  engine::Handle<::Settings> Settings;
  engine::Handle<::Variables> Variables;
  engine::Handle<DataManager> Dictionary;
  engine::Handle<DataManager> Metrics;
  engine::Handle<LocalizationManager> L10n;
  engine::Handle<::EventsServer> EventsServer;
  engine::Handle<::StoryManager> StoryManager;
  engine::Handle<::PopupsManager> PopupsManager;
  engine::Handle<::ObjectsGenerator> ObjectsGenerator;
  engine::Handle<::SceneLoader> SceneLoader;
  engine::Handle<::PlayerData> PlayerData;
  engine::Handle<::SimpleAudioManager> SimpleAudioManager;
  engine::Handle<::HTTPClient> HTTPClient;
  engine::Handle<::TutorialManager> TutorialManager;

  // Set together with G::O when the component wakes.
  static GlobalRef Objects;

  ~Global() override;

 protected:
  void Awake() override;
};

// Where the global object is published: reads as the Global while it lives and as null from
// the moment its destruction is requested (a pointer read from it is good for this frame;
// keep a Handle beyond). Reach the services through Services (Services.hpp), not through it.
class GlobalRef {
 public:
  GlobalRef& operator=(Global* global) {
    handle_ = engine::Handle<Global>(global);
    return *this;
  }
  Global* Get() const { return handle_.Get(); }
  operator Global*() const { return Get(); }
  Global* operator->() const { return Get(); }
  // Forgets `global` if it is the one published (its destructor).
  void Release(const Global* global) {
    if (global && handle_.id() == global->id()) handle_ = nullptr;
  }

 private:
  engine::Handle<Global> handle_;
};

// The static holder of the global service object; null until Global has woken.
struct G {
  static GlobalRef O;
};
