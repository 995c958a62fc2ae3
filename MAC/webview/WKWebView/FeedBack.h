#pragma once
// Whoever wants to hear that the viewer has something to say.

class feedBack {
public:
    virtual ~feedBack() = default;
    virtual void output() = 0;
};
