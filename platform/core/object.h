#pragma once

#include <functional>

// The root of every object that can be the sender of an event.
class TObject {
public:
    virtual ~TObject() = default;
};

// An event with only its sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;
