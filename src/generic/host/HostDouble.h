// HostDouble: a host that answers the host calls in this process instead of the platform's VM,
// for test runs where the VM adds nothing to what they exercise (HostMethod::setDouble). The
// product never installs one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class HostDouble {
public:
    virtual ~HostDouble() = default;

    // Whether the double answers the calls of the method; those it does not go to the VM. Views,
    // since the wrappers ask with their literals on every call.
    virtual bool takes(std::string_view classPath, std::string_view name) const = 0;
    // One call of a method it takes, the arguments as text. The answer is text as the caller
    // reads it ("true", "3", "0.2", any string); none answers the caller's fallback, as a
    // method that threw or answered null does.
    virtual std::optional<std::string> answer(std::string_view classPath, std::string_view name,
                                              const std::vector<std::string>& arguments) = 0;
};
