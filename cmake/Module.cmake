# Shared helpers for the module libraries and the tests.

set(BRINDLEMOOR_WARNINGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Wformat=2
    -Wimplicit-fallthrough)

# The headers whose parsing costs most of a compile where they are included (measured with -fsyntax-only on the
# sanitizer build: luabind about 5 s, the parameter value with its variant about 2.4 s, GoogleTest about 1.3 s) are
# precompiled once per target that includes them in most of its sources.
set(BRINDLEMOOR_PCH_PARAMS ${CMAKE_SOURCE_DIR}/core/CParamValue.h)
set(BRINDLEMOOR_PCH_LUABIND <luabind/luabind.hpp>)
set(BRINDLEMOOR_PCH_GTEST <gtest/gtest.h>)

# brindlemoor_precompile(<target> <header>...)
function(brindlemoor_precompile target)
    if(BRINDLEMOOR_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# brindlemoor_module(<name> <folder> [DEPS ...] [PRIVATE_DEPS ...] [PCH <header>...])
# One static library per layout folder; its sources are every .cpp of the folder (not recursive).
function(brindlemoor_module name folder)
    cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS;PCH" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    if(NOT sources)
        # A module whose first sources have not landed yet still gives a library to link.
        set(sources ${CMAKE_BINARY_DIR}/empty_module.cpp)
        file(WRITE ${sources} "")
    endif()
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${BRINDLEMOOR_WARNINGS})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    if(M_PCH)
        brindlemoor_precompile(${name} ${M_PCH})
    endif()
endfunction()

# brindlemoor_test(<name> <folder> [DEPS ...] [PCH <header>...])
# One GoogleTest executable per module's test folder, run under CTest; GoogleTest and the parameter value are
# precompiled for every one, with the extra headers given.
function(brindlemoor_test name folder)
    cmake_parse_arguments(T "" "" "DEPS;PCH" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${BRINDLEMOOR_WARNINGS})
    target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gtest_main)
    brindlemoor_precompile(${name} ${BRINDLEMOOR_PCH_GTEST} ${BRINDLEMOOR_PCH_PARAMS} ${T_PCH})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "BRINDLEMOOR_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
