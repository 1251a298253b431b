# Shared helpers for the module libraries and the tests.

set(BRINDLEMOOR_WARNINGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Wformat=2
    -Wimplicit-fallthrough)

# brindlemoor_module(<name> <folder> [DEPS ...] [PRIVATE_DEPS ...])
# One static library per layout folder; its sources are every .cpp of the folder (not recursive).
function(brindlemoor_module name folder)
    cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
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
endfunction()

# brindlemoor_test(<name> <folder> [DEPS ...])
# One GoogleTest executable per module's test folder, run under CTest.
function(brindlemoor_test name folder)
    cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${BRINDLEMOOR_WARNINGS})
    target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "BRINDLEMOOR_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
