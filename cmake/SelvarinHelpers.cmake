include(GoogleTest)
find_program(ENV_PROGRAM env REQUIRED)

# What a test paints or prints must not depend on the machine's fonts: every test reads the tests'
# own font set (the fonts scripts/install-deps.sh installs). The program itself uses the user's fonts.
set(SELVARIN_TEST_FONTCONFIG FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/tests/fonts/fonts.conf)

# Counts a target among those that complete the program folder: the target program_folder,
# which `make run` builds, builds them all and no test or benchmark.
function(selvarin_ship target)
    set_property(GLOBAL APPEND PROPERTY SELVARIN_PROGRAM_FOLDER_TARGETS ${target})
endfunction()

# Places a deliverable (program or shared library) in the program folder,
# finding its sibling libraries through $ORIGIN.
function(selvarin_deliverable target)
    selvarin_ship(${target})
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${SELVARIN_DIST_DIR}
        LIBRARY_OUTPUT_DIRECTORY ${SELVARIN_DIST_DIR}
        BUILD_RPATH "$ORIGIN"
        INSTALL_RPATH "$ORIGIN")
endfunction()

# Hidden visibility by default: only the designed exports of a library are visible.
function(selvarin_hide_symbols target)
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        C_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# selvarin_add_test(<name> [QT] [MAIN <target>] SOURCES <files...> LIBS <targets...>)
# One test executable; QT gives it the shared main that creates a QApplication, MAIN another main.
# Every test runs offscreen with its own XDG_DATA_HOME under the build tree and the tests' font set.
function(selvarin_add_test name)
    cmake_parse_arguments(ARG "QT" "MAIN" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_MAIN)
        target_link_libraries(${name} PRIVATE ${ARG_MAIN})
    elseif(ARG_QT)
        target_link_libraries(${name} PRIVATE test_main_qt)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        SELVARIN_DIST_DIR="${SELVARIN_DIST_DIR}"
        SELVARIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set(home ${CMAKE_CURRENT_BINARY_DIR}/${name}.home)
    file(MAKE_DIRECTORY ${home})
    # The discovered tests take only the first entry of an ENVIRONMENT list, so the environment
    # comes from env(1), which gtest_discover_tests puts before the program as its launcher.
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
        ${ENV_PROGRAM} QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=${home} LC_ALL=C.UTF-8 TZ=UTC
        ${SELVARIN_TEST_FONTCONFIG})
    # A case that waits for an unanswered box fails instead of holding up the whole run.
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300)
endfunction()
