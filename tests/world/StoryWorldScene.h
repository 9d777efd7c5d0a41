#pragma once
// A small story scene for the world's tests: the Hall with its arrows and the passage to the Main Class, the four
// area labels with the way back, the pause panel, speech bubbles, fade and curtain.

constexpr const char* STORY_WORLD_SCENE = R"json({
  "objects": [
    {"path": "XAPI"},
    {"path": "Canvas"},
    {"path": "Canvas/World"},
    {"path": "Canvas/World/Hall", "animator": {"states": {"default": 0, "GoLeft": 0.5, "GoRight": 0.5}}},
    {"path": "Canvas/World/Hall/Left", "button": {}},
    {"path": "Canvas/World/Hall/Right", "button": {}},
    {"path": "Canvas/World/Hall/ToMain", "button": {}},
    {"path": "Canvas/World/Main", "active": false},
    {"path": "Canvas/World/Math", "active": false},
    {"path": "Canvas/World/Computer", "active": false},
    {"path": "Canvas/Labels"},
    {"path": "Canvas/Labels/Hall"}, {"path": "Canvas/Labels/Main"},
    {"path": "Canvas/Labels/Math"}, {"path": "Canvas/Labels/Computer"},
    {"path": "Canvas/Back", "button": {}},
    {"path": "Canvas/Bubbles"},
    {"path": "Canvas/Bubbles/Teacher", "active": false},
    {"path": "Canvas/Bubbles/Board", "active": false},
    {"path": "Canvas/OptionButton", "button": {}},
    {"path": "Canvas/OptionPanel", "animator": {"states": {"default": 0, "Up": 0.5, "Down": 0.3}}},
    {"path": "Canvas/OptionPanel/Resume", "button": {}},
    {"path": "Canvas/OptionPanel/Restart", "button": {}},
    {"path": "Canvas/Blur", "active": false, "animator": {"states": {"default": 0, "Appear": 0.5, "Dissappear": 0.3}}},
    {"path": "Canvas/Fade", "active": false, "animator": {"states": {"default": 0, "ClosePanel": 0.4}}},
    {"path": "Canvas/Curtain", "active": false, "animator": {"states": {"default": 0, "ClosePanel": 0.6, "OpenPanel": 0.6}}}
  ],
  "components": [
    {"object": "XAPI", "type": "XAPIManager"},
    {"object": "Canvas", "type": "SceneEntering"},
    {"object": "Canvas", "type": "SceneChange", "fields": {"scenePanel": "Canvas/Curtain", "sceneAnimator": "Canvas/Curtain"}},
    {"object": "Canvas/World/Hall", "type": "Movement", "fields": {
      "goRightBtn": "Canvas/World/Hall/Right", "goLeftBtn": "Canvas/World/Hall/Left", "startingPosition": "left",
      "movementAnimator": "Canvas/World/Hall", "panelId": "0", "panelName": "Hall"}},
    {"object": "Canvas/World/Hall/ToMain", "type": "ChangeClass", "fields": {
      "panelToClose": "Canvas/World/Hall", "panelToOpen": "Canvas/World/Main", "fadePanel": "Canvas/Fade",
      "fadeAnimator": "Canvas/Fade", "goLeftHallButton": "Canvas/World/Hall/Left",
      "goRightHallButton": "Canvas/World/Hall/Right", "fromId": "0", "toId": "1", "fromName": "Hall",
      "toName": "Main Class"}},
    {"object": "Canvas/Back", "type": "Return", "fields": {
      "scenePanel": "Canvas/Curtain", "mainPanel": "Canvas/World", "optionPanel": "Canvas/OptionPanel",
      "sceneAnimator": "Canvas/Curtain", "HallPanel": "Canvas/World/Hall", "MainPanel": "Canvas/World/Main",
      "MathPanel": "Canvas/World/Math", "ComputerPanel": "Canvas/World/Computer", "hallText": "Canvas/Labels/Hall",
      "mainText": "Canvas/Labels/Main", "mathText": "Canvas/Labels/Math", "computerText": "Canvas/Labels/Computer"}},
    {"object": "Canvas/OptionButton", "type": "Options", "fields": {
      "blurPanel": "Canvas/Blur", "optionPanel": "Canvas/OptionPanel", "optionButton": "Canvas/OptionButton",
      "UIpanels": ["Canvas/Back", "Canvas/Labels"], "blurAnimator": "Canvas/Blur",
      "optionPanelAnimator": "Canvas/OptionPanel", "HallPanel": "Canvas/World/Hall", "MainPanel": "Canvas/World/Main",
      "MathPanel": "Canvas/World/Math", "ComputerPanel": "Canvas/World/Computer"}},
    {"object": "Canvas/OptionPanel/Resume", "type": "Continue", "fields": {
      "blurPanel": "Canvas/Blur", "optionPanel": "Canvas/OptionPanel", "optionButton": "Canvas/OptionButton",
      "UIpanels": ["Canvas/Back", "Canvas/Labels"], "blurAnimator": "Canvas/Blur",
      "optionPanelAnimator": "Canvas/OptionPanel", "HallPanel": "Canvas/World/Hall", "MainPanel": "Canvas/World/Main",
      "MathPanel": "Canvas/World/Math", "ComputerPanel": "Canvas/World/Computer"}},
    {"object": "Canvas/OptionPanel/Restart", "type": "Restart", "fields": {
      "blurPanel": "Canvas/Blur", "optionPanel": "Canvas/OptionPanel", "optionButton": "Canvas/OptionButton",
      "UIpanels": ["Canvas/Back", "Canvas/Labels"], "blurAnimator": "Canvas/Blur",
      "optionPanelAnimator": "Canvas/OptionPanel", "HallPanel": "Canvas/World/Hall", "MainPanel": "Canvas/World/Main",
      "MathPanel": "Canvas/World/Math", "ComputerPanel": "Canvas/World/Computer",
      "speechBubles": ["Canvas/Bubbles/Teacher", "Canvas/Bubbles/Board"]}}
  ],
  "bindings": [
    {"object": "Canvas/World/Hall/Left", "event": "click", "target": "Canvas/World/Hall", "component": "Movement", "operation": "GoLeft"},
    {"object": "Canvas/World/Hall/Right", "event": "click", "target": "Canvas/World/Hall", "component": "Movement", "operation": "GoRight"},
    {"object": "Canvas/World/Hall/ToMain", "event": "click", "target": "Canvas/World/Hall/ToMain", "component": "ChangeClass", "operation": "PanelChange"},
    {"object": "Canvas/Back", "event": "click", "target": "Canvas/Back", "component": "Return", "operation": "OpenScene"},
    {"object": "Canvas/OptionButton", "event": "click", "target": "Canvas/OptionButton", "component": "Options", "operation": "OpenOptionPanel"},
    {"object": "Canvas/OptionPanel/Resume", "event": "click", "target": "Canvas/OptionPanel/Resume", "component": "Continue", "operation": "CloseOptionPanel"},
    {"object": "Canvas/OptionPanel/Restart", "event": "click", "target": "Canvas/OptionPanel/Restart", "component": "Restart", "operation": "CloseOptionPanel"}
  ]
})json";
