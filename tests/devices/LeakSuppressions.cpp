// The real SDL_mixer and the libraries it loads keep a few allocations of their start-up for the
// life of the process; those are not ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:_dl_init\n"
           "leak:StartOggSupport\n";
}

// Those libraries are built without frame pointers: only the slow unwinder sees the frames above.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
