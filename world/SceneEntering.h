#pragma once
// Placed in the story scene: records "Launched" with the episode and level of the moment, before the first frame.

#include "platform/Component.h"

class SceneEntering : public platform::Component {
public:
    void Start() override;
};
