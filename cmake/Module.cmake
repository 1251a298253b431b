# Shared helpers for the module libraries and the tests.

set(BRINDLEMOOR_WARNINGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Wformat=2
    -Wimplicit-fallthrough)

# luabind is precompiled once for each target whose sources mostly include it: reading it costs about 5 s of a
# binding source's compile, and the precompiled header takes a third off such a source under the sanitizers. The
# other heavy headers pay nothing: a test source with GoogleTest and the parameter value precompiled compiles in the
# same time (its own code is the cost), and each such header is 150 MB to load.
# It is luabind with the engine's integer conversions (script/LuaIntegers.h), which every unit that converts through
# luabind must see before its first conversion.
set(BRINDLEMOOR_PCH_LUABIND ${CMAKE_SOURCE_DIR}/script/LuaIntegers.h)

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

# brindlemoor_test(<name> <folder> [DEPS ...] [PCH <header>...] [COST <cost>] [TIMEOUT <seconds>])
# One GoogleTest executable per module's test folder, run under CTest; the headers given are precompiled. A cost
# starts the program's long tests before the short ones, so that they share the test slots with the rest; a timeout
# of their own only catches a hang of tests whose work is long but bounded.
function(brindlemoor_test name folder)
    cmake_parse_arguments(T "" "COST;TIMEOUT" "DEPS;PCH" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${BRINDLEMOOR_WARNINGS})
    target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gtest_main)
    if(T_PCH)
        brindlemoor_precompile(${name} ${T_PCH})
    endif()
    if(BRINDLEMOOR_UNITY_TESTS)
        # A test source mostly reads headers and instantiates the same templates as its neighbours: compiled eight
        # to a unit, the test programs build in about half the compiler time. A golden test keeps its own
        # tolerances under the shared names, so it is compiled alone.
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        # In a unit every source but the first reads as an included file, whose fixtures in an unnamed namespace GCC
        # takes for a header's; each source keeps them to itself all the same.
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
        foreach(source ${sources})
            if(source MATCHES "Golden[A-Za-z]*Test\\.cpp$")
                set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endif()
    set(properties ENVIRONMENT "BRINDLEMOOR_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    if(T_COST)
        list(APPEND properties COST ${T_COST})
    endif()
    if(T_TIMEOUT)
        list(APPEND properties TIMEOUT ${T_TIMEOUT})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
