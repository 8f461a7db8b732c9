#pragma once
// Vibration pulses. The switch is process-wide (the player's "vibration" option applies to every
// scene and survives scene loads) and on at process start; while it is off pulses are recorded but
// not delivered. Every pulse records a `haptic` trace event {pulse, delivered}.
// The desktop has no motor: a delivered pulse is only the trace event.
namespace sq {

enum class HapticPulse { Light, Heavy, Selection, Warning };

class Haptics {
public:
    static void setEnabled(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }
    // Puts the switch back to its process-start value (on); tests call it between cases.
    static void resetToProcessStart() { enabled_ = true; }

    void light() { pulse(HapticPulse::Light); }
    void heavy() { pulse(HapticPulse::Heavy); }
    void selection() { pulse(HapticPulse::Selection); }
    void warning() { pulse(HapticPulse::Warning); }
    void pulse(HapticPulse pulse);

private:
    static inline bool enabled_ = true;
};

} // namespace sq
