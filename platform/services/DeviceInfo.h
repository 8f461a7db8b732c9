#pragma once
// The kind of device the game runs on; the game words a few texts differently on an iPhone.
namespace sq {

class DeviceInfo {
public:
    // The desktop and Android builds are never an iPhone.
    bool isIPhone() const { return false; }
};

} // namespace sq
