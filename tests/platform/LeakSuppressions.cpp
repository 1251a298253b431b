// The X library keeps a few strings of its first connection (SDL's, in the key repeat test) for the life of the
// process; those are not ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libX11.so\n";
}
