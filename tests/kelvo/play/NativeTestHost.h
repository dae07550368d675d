// NativeTestHost: the test host's default answers to the host calls that carry no object, given
// in this process instead of through the VM. The fuzz targets' play asks the host thousands of
// times per run whether the device is a tablet, and the VM adds nothing to such answers; the
// bitmaps and the device size still come from the test host in the VM. On HostDouble.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/host/HostDouble.h"

class NativeTestHost : public HostDouble {
public:
    // The density is the phone's, as the session tells the test host.
    explicit NativeTestHost(float density) : density_(density) {}

    bool takes(std::string_view classPath, std::string_view name) const override;
    std::optional<std::string> answer(std::string_view classPath, std::string_view name,
                                      const std::vector<std::string>& arguments) override;

private:
    float density_;
};
