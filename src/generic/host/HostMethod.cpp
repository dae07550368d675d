// HostMethod: the lookup and the log lines of a host call.
#include "generic/host/HostMethod.h"

#include "engine/platform/Log.h"
#include "generic/host/ZTAppUtils.h"

namespace {

// Binds a host call at construction, to the installed double or else the VM's method, and logs
// failed lookups and exceptions. The double is not owned and must outlive each HostMethod that
// picked it.
HostDouble* installedDouble = nullptr;

}  // namespace

HostMethod::HostMethod(const char* classPath, const char* name, const char* descriptor, LogTag logTag)
    : classPath_(classPath), name_(name), logTag_(logTag)
{
    if (installedDouble && installedDouble->takes(classPath, name)) {
        double_ = installedDouble;
        return;
    }
    method_.emplace(classPath, name, descriptor);
    if (!method_->found())
        engine::logMessage(engine::LogPriority::Error, logTag_(), "%s/%s() not found", classPath_, name_);
}

void HostMethod::setDouble(HostDouble* host)
{
    installedDouble = host;
}

const char* HostMethod::defaultLogTag()
{
    // May build another HostMethod for the family name; that one brings its own tag, which ends
    // the recursion.
    return ZTAppUtils::getLogTag();
}

bool HostMethod::report(bool succeeded)
{
    // method_ is empty when a double answers, so only VM calls may report.
    if (!succeeded && !method_->exception().empty())
        engine::logMessage(engine::LogPriority::Error, logTag_(), "%s/%s() threw %s", classPath_, name_,
                           method_->exception().c_str());
    return succeeded;
}
