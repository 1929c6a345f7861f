# The kinds of target that the project is made of.

# Two precompiled headers serve all targets: one without widgets and one with them. They hold only
# what most files use, since the compiler pays for all of it in every file.
function(_vesmira_add_pch name module)
    set(source "${PROJECT_BINARY_DIR}/${name}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "")
    add_library(${name} OBJECT "${source}")
    target_link_libraries(${name} PRIVATE Qt5::${module})
    target_precompile_headers(${name} PRIVATE
        <QDebug> <QElapsedTimer> <QFile> <QMutex> <QObject> <QPointer> <QTimer> <QVariant>
        <algorithm> <array> <functional> <memory> <optional> ${ARGN})
endfunction()
_vesmira_add_pch(pch_core Core)
_vesmira_add_pch(pch_widgets Widgets
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHeaderView> <QLabel> <QLineEdit>
    <QMessageBox> <QPushButton> <QSpinBox> <QTableWidget> <QTextEdit>)

function(_vesmira_set_up_target target widgets)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ${widgets})
    # moc and uic would overlook a file that a glob has newly found, unless their stamp goes.
    get_target_property(sources ${target} SOURCES)
    if(NOT "${sources}" STREQUAL "${_vesmira_sources_${target}}")
        set(_vesmira_sources_${target} "${sources}" CACHE INTERNAL "")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    endif()
    if(widgets)
        target_link_libraries(${target} PUBLIC Qt5::Widgets)
        target_precompile_headers(${target} REUSE_FROM pch_widgets)
    else()
        target_link_libraries(${target} PUBLIC Qt5::Core)
        target_precompile_headers(${target} REUSE_FROM pch_core)
    endif()
endfunction()

# The sources of the current folder and of the named subfolders.
function(_vesmira_collect_sources result)
    set(patterns)
    foreach(folder IN ITEMS . ${ARGN})
        list(APPEND patterns "${folder}/*.cpp" "${folder}/*.h" "${folder}/*.ui")
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(_vesmira_add_test name label program)
    add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/tests/run-isolated" $<TARGET_FILE:${program}> ${ARGN})
    set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 300)
endfunction()

# Stops the configure step at a subfolder with sources that is neither named under FOLDERS nor a
# library of its own: its files would silently be left out of the build.
function(_vesmira_check_folders name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
        "${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*/*.h" "${CMAKE_CURRENT_SOURCE_DIR}/*/*.ui")
    foreach(source IN LISTS sources)
        cmake_path(GET source PARENT_PATH folder)
        set(named FALSE)
        if(folder IN_LIST ARGN)
            set(named TRUE)
        endif()
        set(inside "${folder}")
        while(inside AND NOT named)
            if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${inside}/CMakeLists.txt")
                set(named TRUE)
            endif()
            cmake_path(GET inside PARENT_PATH inside)
        endwhile()
        if(NOT named)
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${folder} has sources, but the library ${name} "
                "does not name it under FOLDERS in ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt, and it has "
                "no CMakeLists.txt of its own. Add \"${folder}\" to FOLDERS, or make it a library.")
        endif()
    endforeach()
endfunction()

# vesmira_add_library(<name> [WIDGETS] [FOLDERS <subfolder>...] [EXCLUDE <file>...] [LINKS <library>...])
#
# One static library from the current folder. Its headers are included by bare name and are
# visible only to what links it, so an include against the layering does not compile.
function(vesmira_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "" "FOLDERS;EXCLUDE;LINKS")
    _vesmira_check_folders(${name} ${arg_FOLDERS})
    _vesmira_collect_sources(sources ${arg_FOLDERS})
    list(REMOVE_ITEM sources ${arg_EXCLUDE} "")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}" ${arg_FOLDERS})
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
    _vesmira_set_up_target(${name} ${arg_WIDGETS})
endfunction()

# vesmira_add_program(<name> [WIDGETS] SOURCES <file>... [LINKS <library>...])
function(vesmira_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "" "SOURCES;LINKS")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    _vesmira_set_up_target(${name} ${arg_WIDGETS})
endfunction()

# vesmira_add_tests(<name> LABEL <label> [WIDGETS] [LINKS <library>...] [NEEDS <program>...] [SPLIT <class>...])
#
# One program from the current folder. Each FooTest.cpp holds the class FooTest, which CTest runs
# in a process of its own with throw-away configuration folders. A class named under SPLIT gets a
# process for each of its data-driven functions instead, so that they can run side by side.
function(vesmira_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "LABEL" "LINKS;NEEDS;SPLIT")
    _vesmira_collect_sources(sources)
    add_executable(${name} ${sources})
    if(arg_WIDGETS)
        target_link_libraries(${name} PRIVATE test_main_widgets)
    else()
        target_link_libraries(${name} PRIVATE test_main_core)
    endif()
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    _vesmira_set_up_target(${name} ${arg_WIDGETS})
    if(arg_NEEDS)
        add_dependencies(${name} ${arg_NEEDS})
    endif()

    list(FILTER sources INCLUDE REGEX "Test\\.cpp$")
    foreach(source IN LISTS sources)
        cmake_path(GET source STEM class)
        if(NOT class IN_LIST arg_SPLIT)
            _vesmira_add_test(${class} ${arg_LABEL} ${name} ${class})
            continue()
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(STRINGS ${source} lines REGEX "void .+_data\\(")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE ".*void (.+)_data.*" "\\1" function "${line}")
            _vesmira_add_test(${class}.${function} ${arg_LABEL} ${name} ${class} ${function})
            set_tests_properties(${class}.${function} PROPERTIES TIMEOUT 900 COST 1000)
        endforeach()
    endforeach()
endfunction()

# vesmira_label_tests(<label> <test>...)
#
# Gives tests of the current folder one more label, for a concern that crosses the folders, so that
# "ctest -L <label>" runs every test of it.
function(vesmira_label_tests label)
    set_property(TEST ${ARGN} APPEND PROPERTY LABELS ${label})
endfunction()

# vesmira_add_benchmark(<name> [WIDGETS] SOURCES <file>... [LINKS <library>...] [NEEDS <program>...])
#
# A program named bench_<name> that prints "name value" lines; scripts/bench runs them all.
add_custom_target(benchmarks)
function(vesmira_add_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "NEEDS")
    vesmira_add_program(bench_${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(bench_${name} PRIVATE bench_support)
    if(arg_NEEDS)
        add_dependencies(bench_${name} ${arg_NEEDS})
    endif()
    add_dependencies(benchmarks bench_${name})
endfunction()

# vesmira_add_fuzzer(<name> LABEL <label> [WIDGETS] SOURCES <file>... [LINKS <library>...])
#
# A libFuzzer program named fuzz_<name> in the fuzz build. Every other build makes it a test that
# replays the inputs in corpus/<name>.
add_custom_target(fuzzers)
function(vesmira_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "")
    vesmira_add_program(fuzz_${name} ${arg_UNPARSED_ARGUMENTS})
    add_dependencies(fuzzers fuzz_${name})
    if(VESMIRA_FUZZ)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_link_libraries(fuzz_${name} PRIVATE test_main_replay)
        _vesmira_add_test(fuzz_${name} ${arg_LABEL} fuzz_${name} "${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}")
    endif()
endfunction()
