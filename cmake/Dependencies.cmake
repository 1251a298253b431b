# Every third-party dependency is found here, once. Targets are imported; their include folders are SYSTEM.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem system program_options thread date_time)
find_package(GTest REQUIRED)
include(GoogleTest)

pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
pkg_check_modules(SDL_MIXER REQUIRED IMPORTED_TARGET SDL_mixer)
pkg_check_modules(DEVIL REQUIRED IMPORTED_TARGET IL ILU)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.2)
pkg_check_modules(LUABIND REQUIRED IMPORTED_TARGET luabind)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis)
pkg_check_modules(THEORA REQUIRED IMPORTED_TARGET theoradec)
# The encoder makes the clips of the tests and the video benchmark at run time.
pkg_check_modules(THEORAENC REQUIRED IMPORTED_TARGET theoraenc)
# The sound device tests encode their Ogg Vorbis sounds at run time.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl)
# The play-through driver reads the game's window back and sends it input through XTEST.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)

# TinyXML is built with its STL interface; every user must agree on the define.
target_compile_definitions(PkgConfig::TINYXML INTERFACE TIXML_USE_STL)
# Debian's luabind is built for C++11: without LUABIND_USE_CXX11 its headers name std::auto_ptr where the
# library has std::unique_ptr (adopt() fails to link). Its policies use Boost.Bind's global placeholders (_1).
target_compile_definitions(PkgConfig::LUABIND INTERFACE LUABIND_USE_CXX11 BOOST_BIND_GLOBAL_PLACEHOLDERS)

find_program(XVFB_RUN xvfb-run)
find_program(ZIP_PROGRAM zip)
