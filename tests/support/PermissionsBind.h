#pragma once

#include <functional>
#include <string>

namespace TestSupport
{

/// What a body run where permissions bind answered.
struct PermissionsBindRun
{
    bool ran = false;   ///< false: the system gives no place where they bind (no user namespace for root)
    std::string answer; ///< what the body returned, or how its process ended when it did not return
};

/// Runs `body` in a child process where a file's permissions bind as they bind a player: the tests run as root in CI,
/// whose power over files would read a folder at mode 000 all the same, so a child of root enters a user namespace of
/// its own first, where that power is gone (the files it makes are still root's). What the child changes on disk stays;
/// what it changes in memory does not come back, so the body returns what the test checks as text.
PermissionsBindRun RunWherePermissionsBind(const std::function<std::string()>& body);

} // namespace TestSupport
