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
  static Global* Objects;

  ~Global() override;

 protected:
  void Awake() override;
};

// The static holder of the global service object; null until Global has woken.
struct G {
  static Global* O;
};
