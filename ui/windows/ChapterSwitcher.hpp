#pragma once
// The chapter screen, on the router's chapter window: a scene exit asks it to switch scenes.
// Without energy (and unless the target is "SampleScene") it refuses with a log line; when the
// chapters table opens a chapter at the current main-story step in the target scene it shows
// the chapter first and the go-on button (sceneTransfer) switches; otherwise it switches at
// once. A switch spends one energy point when there is one. On the table's last chapter the
// screen shows the countdown to its date in `endTimer` and the social page button (goSocial).
// Shown, the objects "ChapterLabel" and "ChapterTitle" anywhere in the scene get the chapter's
// number ("Глава 2") and title; a missing text row is logged and leaves the text empty.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "level/world/ChapterScreen.hpp"

class ChapterSwitcher : public MegaBehavior, public IChapterScreen {
 public:
  std::string socialVK;  // sprite paths of the social button
  std::string socialFB;
  std::string targetScene;
  std::string lang = "ru";
  engine::Handle<engine::GameObject> socialBlock;
  engine::Handle<engine::GameObject> socialButton;
  engine::Handle<engine::GameObject> chapterBlock1;
  engine::Handle<engine::GameObject> chapterBlock2;
  engine::Handle<engine::GameObject> backButton;
  engine::Handle<engine::GameObject> bgObject;
  engine::Handle<engine::GameObject> endTimer;
  engine::Handle<engine::GameObject> chapterTitle;
  engine::Handle<engine::GameObject> chapterName;
  std::int64_t endTime = 0;  // Unix seconds of the last chapter's date
  int chapterNumber = 1;

  void gotoScene(const std::string& sceneName) override;
  // The go-on button; also the switch when no chapter opens.
  void sceneTransfer();
  // The social page (Settings socialUrlVK when lang is "ru", else socialUrlFB) on the device.
  void goSocial();

 protected:
  void OnEnable() override;

 private:
  void ShowChapterTexts();
};
