#pragma once

namespace Platform
{
/// How the X server behind SDL's video repeats a held key.
enum class KeyRepeat
{
    PressesAlone, ///< detectable auto-repeat: a press each time and one release at the end
    Pairs,        ///< the server refused detectable auto-repeat: each repeat is a release and a press
    NoXDisplay    ///< SDL's video is not started, or not on an X server
};

/// Asks the X server for detectable auto-repeat on SDL 1.2's own display connection, the one its key events come
/// through. SDL drops a press of a key it holds down, so that a held key then sends one press and, when let go, one
/// release. The setting lives as long as the connection: ask again once SDL's video has started anew. Main thread.
KeyRepeat AskForDetectableKeyRepeat();
} // namespace Platform
