// The dialog a lost level ends with; its content and buttons are scene data.
#pragma once

#include "platform/core/Component.h"

class FailDialog : public platform::Component {
public:
    void show();
};
