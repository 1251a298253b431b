#pragma once

#include "core/SmartBase.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <list>

/// A queued change of one panel, named in the log by its kind.
struct uiInterfaceRequest
{
    enum Kind : int32_t
    {
        Unknown = 0,
        Attach = 1,
        Detach = 2,
        Activate = 3,
        Deactivate = 4
    };
    /// The outcome of judging a request against its panel, ordered by weight.
    enum Verdict : int32_t
    {
        None = 0,
        Accept = 1,
        Postpone = 2,
        Reject = 3
    };

    Kind kind = Unknown;
    Name id;
    uint32_t serial = 0;

    /// "unknown", "attach", "detach", "activate", "deactivate"; "unknown" for any other value.
    static const char* KindName(int32_t kind);
    /// "none", "accept", "postpone", "reject"; "none" for any other value.
    static const char* VerdictName(int32_t verdict);
};

// The requests of one interface id: those not judged yet, those postponed and those accepted awaiting execution,
// each in the order of their serials.
class uiInterfaceController : public SmartBase::Simple
{
  public:
    using RequestList = std::list<uiInterfaceRequest>;

    RequestList pending;
    RequestList waiting;
    RequestList ready;
};

using uiInterfaceControllerPtr = boost::intrusive_ptr<uiInterfaceController>;
