#pragma once

#include <functional>

// The root of every object that can be the sender of an event.
class TObject {
public:
    virtual ~TObject() = default;
};

// An event that tells only who sent it.
using TNotifyEvent = std::function<void(TObject* Sender)>;
