#pragma once
// Analytics: the game only switches it on. The desktop build records the call and sends nothing.
namespace sq {

class AnalyticsService {
public:
    // Records an `analytics` trace event {call: "initialise"} every time it is called.
    void initialize();
    bool isInitialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

} // namespace sq
