# Helpers that let each folder add its sources without editing a shared list.

# larkmoor_glob_library(NAME "dir1;dir2" LIBS ...): a static library of every .cpp directly inside the folders.
# An empty set of folders makes no target, so later code can test `if(TARGET NAME)`.
function(larkmoor_glob_library name dirs)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS dirs)
        file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    foreach(lib IN LISTS ARG_LIBS)
        if(TARGET ${lib})
            target_link_libraries(${name} PUBLIC ${lib})
        endif()
    endforeach()
    target_link_libraries(${name} PUBLIC larkmoor_options)
endfunction()

# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order.
function(larkmoor_add_subfolders dir)
    file(GLOB children LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/${dir}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
            add_subdirectory("${child}")
        endif()
    endforeach()
endfunction()

# larkmoor_test_suite(NAME LIBS ...): one GoogleTest executable of every *.cpp in the calling folder, linked with the
# helpers of tests/support, registered with CTest test by test.
function(larkmoor_test_suite name)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    # The shared test helpers are compiled once for all suites.
    if(NOT TARGET larkmoor_test_support)
        file(GLOB support CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/support/*.cpp")
        add_library(larkmoor_test_support STATIC ${support})
        target_link_libraries(larkmoor_test_support PUBLIC larkmoor_options larkmoor_platform GTest::gtest GTest::gmock)
    endif()
    add_executable(${name} ${sources} ${ARG_SOURCES})
    foreach(lib IN LISTS ARG_LIBS)
        if(TARGET ${lib})
            target_link_libraries(${name} PRIVATE ${lib})
        endif()
    endforeach()
    target_link_libraries(${name} PRIVATE larkmoor_options larkmoor_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    include(GoogleTest)
    # Parameterized tests are named by their suite's name generator (el_Login, 1280x800): the printed parameter
    # (raw bytes for a struct) stays out of the CTest name.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "LARKMOOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# larkmoor_benchmark(NAME SOURCES ... LIBS ...): a Google Benchmark executable (not run by CTest).
function(larkmoor_benchmark name)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    foreach(lib IN LISTS ARG_LIBS)
        if(TARGET ${lib})
            target_link_libraries(${name} PRIVATE ${lib})
        endif()
    endforeach()
    target_link_libraries(${name} PRIVATE larkmoor_options benchmark::benchmark benchmark::benchmark_main)
endfunction()
