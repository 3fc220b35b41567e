#pragma once

// The root of every object that can be the sender of an event.
class TObject {
public:
    virtual ~TObject() = default;
};
