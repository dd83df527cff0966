#pragma once

#include <cstdint>
#include <string>

// The top folder of the volume that holds strFolder (a folder text ending with '/'), on device nDevice as
// FileIdentity numbers devices: the highest of strFolder and its parents, by the text, still on that
// device. Parents that cannot be examined end the climb.
std::string VolumeTopFolder(const std::string& strFolder, std::uint32_t nDevice);

// The device of strPath, or of its nearest parent that exists when it does not; 0 when none can be
// examined.
std::uint32_t NearestFolderDevice(const std::string& strPath);
