# Targets of the project. Every source folder is one static library named after its path
# (src/common/streams -> common_streams); tests, benchmarks and shipped libraries are declared the same way.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(VT_ROOT ${PROJECT_SOURCE_DIR})
set(VT_TEST_TIMEOUT 120 CACHE STRING "Seconds before a hung test program is killed")

# Release ships; Checked runs the tests with library assertions and trapping undefined-behaviour checks.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_CHECKED "-O1 -D_GLIBCXX_ASSERTIONS -fsanitize=undefined -fsanitize-undefined-trap-on-error")
set(CMAKE_C_FLAGS_CHECKED "${CMAKE_CXX_FLAGS_CHECKED}")
set(CMAKE_EXE_LINKER_FLAGS_CHECKED "")
set(CMAKE_SHARED_LINKER_FLAGS_CHECKED "")

add_compile_options(-Wall -Wextra -Werror -Wno-cast-function-type -Wno-missing-field-initializers
                    $<$<COMPILE_LANGUAGE:CXX>:-fno-strict-aliasing>)
# An assertion names its module as src/..., not by where the checkout happens to lie; ccache with a
# base folder hands the compiler paths relative to the build folder instead.
file(RELATIVE_PATH source_from_build ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" source_from_build "${source_from_build}")
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/= -fmacro-prefix-map=${source_from_build}/=)
# At -O2 this compiler's flow-based bounds warnings fire inside the system and library headers
# (__readfsdword, std::copy of a fixed array) where nothing is out of bounds. The checked flavour's
# library assertions and trapping checks watch the same accesses at run time.
add_compile_options($<$<CONFIG:Release>:-Wno-array-bounds> $<$<CONFIG:Release>:-Wno-stringop-overflow>
                    $<$<CONFIG:Release>:-Wno-stringop-overread>)
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601 WINVER=0x0601
                        _WIN32_IE=0x0600 STRICT)
# Everything links statically, so that a shipped library imports system DLLs only.
add_link_options(-static -static-libgcc -static-libstdc++)

define_property(GLOBAL PROPERTY VT_DIST_FILES BRIEF_DOCS "Shipped libraries" FULL_DOCS "Shipped libraries")

function(vt_folder_name out prefix)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/${prefix} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" name "${rel}")
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# vt_library([DEPS target...] [SYSTEM lib...]): the folder's sources as one static library.
# Includes are written from src/: #include "runtime/String.h".
function(vt_library)
    cmake_parse_arguments(A "" "" "DEPS;SYSTEM" ${ARGN})
    vt_folder_name(name src)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.c *.rc)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_BINARY_DIR})
        target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_SYSTEM})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${A_DEPS} ${A_SYSTEM})
    endif()
endfunction()

# vt_wine_test(name timeout desktop command...): one CTest entry that runs the command under the Wine rig,
# which stops it 6 s before CTest's own timeout. A desktop test runs alone.
function(vt_wine_test name timeout desktop)
    math(EXPR kill_after "${timeout} - 6")
    add_test(NAME ${name} COMMAND ${VT_ROOT}/scripts/wine.sh run ${CMAKE_BINARY_DIR} ${kill_after} ${ARGN}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} FIXTURES_REQUIRED wine
                                            ENVIRONMENT "VT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    if(desktop)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop RUN_SERIAL TRUE)
    endif()
endfunction()

# vt_test([DEPS target...] [DESKTOP] [TIMEOUT s] [ARGS arg...]): the folder's sources as one test program,
# run under Wine as one CTest entry. DESKTOP marks a program that needs the focus, the mouse or the
# clipboard of the shared desktop; such a program runs alone, since its real input is timed and a busy
# machine would make it miss.
function(vt_test)
    cmake_parse_arguments(A "DESKTOP" "TIMEOUT;NAME" "DEPS;ARGS" ${ARGN})
    vt_folder_name(name tests)
    if(A_NAME)
        set(name ${A_NAME})
    endif()
    set(name test_${name})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.rc)
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests
                                               ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${name} PRIVATE tests_support ${A_DEPS})
    if(NOT A_TIMEOUT)
        set(A_TIMEOUT ${VT_TEST_TIMEOUT})
    endif()
    vt_wine_test(${name} ${A_TIMEOUT} "${A_DESKTOP}" wine $<TARGET_FILE:${name}> ${A_ARGS})
endfunction()

# vt_host_test(NAME n COMMAND ...): a test driven from outside (a script, regsvr32) under the Wine rig.
function(vt_host_test)
    cmake_parse_arguments(A "DESKTOP" "NAME;TIMEOUT" "COMMAND;DEPENDS" ${ARGN})
    if(NOT A_TIMEOUT)
        set(A_TIMEOUT ${VT_TEST_TIMEOUT})
    endif()
    vt_wine_test(${A_NAME} ${A_TIMEOUT} "${A_DESKTOP}" ${A_COMMAND})
endfunction()

# vt_typelib(target file.idl): compiles the IDL to a header and a type library beside the build folder;
# the target's resource script embeds the .tlb as resource 1 TYPELIB.
function(vt_typelib target idl)
    get_filename_component(base ${idl} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR})
    add_custom_command(OUTPUT ${out}/${base}.h ${out}/${base}.tlb ${out}/${base}_i.c
                       COMMAND ${VT_WIDL} -I${VT_IDL_DIR} -L${VT_TLB_DIR} --win32 -h -o ${out}/${base}.h
                               ${CMAKE_CURRENT_SOURCE_DIR}/${idl}
                       COMMAND ${VT_WIDL} -I${VT_IDL_DIR} -L${VT_TLB_DIR} --win32 -t -o ${out}/${base}.tlb
                               ${CMAKE_CURRENT_SOURCE_DIR}/${idl}
                       COMMAND ${VT_WIDL} -I${VT_IDL_DIR} -L${VT_TLB_DIR} --win32 -u -o ${out}/${base}_i.c
                               ${CMAKE_CURRENT_SOURCE_DIR}/${idl}
                       DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${idl} VERBATIM)
    add_custom_target(${target}_typelib DEPENDS ${out}/${base}.h ${out}/${base}.tlb ${out}/${base}_i.c)
    add_dependencies(${target} ${target}_typelib)
    target_sources(${target} PRIVATE ${out}/${base}_i.c)
    target_include_directories(${target} PRIVATE ${out})
    set_source_files_properties(${out}/${base}_i.c PROPERTIES GENERATED TRUE COMPILE_OPTIONS "-Wno-error")
endfunction()

# vt_module(NAME n FILE out.dll DEF x.def [IDL x.idl] [DESCRIPTION text] DEPS ...): a library that we ship or a
# test library, from the folder's sources; its exports are __stdcall names without decoration, listed in the
# .def file. A DESCRIPTION gives it a version resource.
function(vt_module)
    cmake_parse_arguments(A "SHIP" "NAME;FILE;DEF;IDL;DESCRIPTION" "DEPS;SYSTEM" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.c *.rc)
    if(A_DESCRIPTION)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/Version.rc @ONLY)
        list(APPEND sources ${CMAKE_CURRENT_BINARY_DIR}/Version.rc)
    endif()
    add_library(${A_NAME} SHARED ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/${A_DEF})
    get_filename_component(stem ${A_FILE} NAME_WE)
    get_filename_component(ext ${A_FILE} EXT)
    set_target_properties(${A_NAME} PROPERTIES PREFIX "" OUTPUT_NAME ${stem} SUFFIX ${ext}
                                               RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} ${A_SYSTEM})
    target_link_options(${A_NAME} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
    if(A_IDL)
        vt_typelib(${A_NAME} ${A_IDL})
        # The sources include the generated header and the resource script embeds the .tlb, both named
        # after the IDL file.
        get_filename_component(idl_base ${A_IDL} NAME_WE)
        set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${idl_base}.h
                                                                      ${CMAKE_CURRENT_BINARY_DIR}/${idl_base}.tlb)
    endif()
    if(A_SHIP)
        set_property(GLOBAL APPEND PROPERTY VT_DIST_FILES ${A_NAME})
    endif()
endfunction()

# vt_bench(NAME n DEPS ...): a benchmark program from the folder's sources, built by `make bench` (target
# bench_all) and run there under the Wine rig; CI builds and runs it once at a tiny size.
add_custom_target(bench_all)
function(vt_bench)
    cmake_parse_arguments(A "" "NAME" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${A_NAME} ${sources})
    target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
    target_link_libraries(${A_NAME} PRIVATE ${A_DEPS})
    set_target_properties(${A_NAME} PROPERTIES EXCLUDE_FROM_ALL ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    add_dependencies(bench_all ${A_NAME})
endfunction()

# The Wine rig of this build folder is started before the first test and stopped after the last.
function(vt_wine_fixture)
    add_test(NAME wine_up COMMAND ${VT_ROOT}/scripts/wine.sh up ${CMAKE_BINARY_DIR})
    add_test(NAME wine_down COMMAND ${VT_ROOT}/scripts/wine.sh down ${CMAKE_BINARY_DIR})
    set_tests_properties(wine_up PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
    set_tests_properties(wine_down PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
    get_property(dist GLOBAL PROPERTY VT_DIST_FILES)
    add_custom_target(dist)
    if(dist)
        add_dependencies(dist ${dist})
        foreach(t IN LISTS dist)
            add_custom_command(TARGET dist POST_BUILD
                               COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_SOURCE_DIR}/build/dist
                               COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${t}> ${PROJECT_SOURCE_DIR}/build/dist/)
        endforeach()
        vt_dist_licences()
    endif()
endfunction()

# The licences of what the shipped libraries link, beside them in build/dist/licences: the picture
# libraries from their sources in the dependency cache, the rest from the packages' copyright files.
function(vt_dist_licences)
    get_filename_component(sources ${VT_PREFIX}/../src ABSOLUTE)
    set(doc /usr/share/doc)
    set(licences
        "libjpeg-turbo.LICENSE.md|${sources}/libjpeg-turbo-*/LICENSE.md"
        "libjpeg-turbo.README.ijg|${sources}/libjpeg-turbo-*/README.ijg"
        "libpng.LICENSE|${sources}/libpng1.6-*/LICENSE"
        "libtiff.LICENSE.md|${sources}/tiff-*/LICENSE.md"
        "zlib.copyright|${doc}/libz-mingw-w64-dev/copyright"
        "fmt.copyright|${doc}/libfmt-dev/copyright"
        "gcc-runtime.copyright|${doc}/gcc-mingw-w64-base/copyright"
        "mingw-w64-runtime.copyright|${doc}/mingw-w64-common/copyright")
    set(out ${PROJECT_SOURCE_DIR}/build/dist/licences)
    add_custom_command(TARGET dist POST_BUILD COMMAND ${CMAKE_COMMAND} -E make_directory ${out})
    foreach(entry IN LISTS licences)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 name)
        list(GET entry 1 pattern)
        file(GLOB found ${pattern})
        if(NOT found)
            message(FATAL_ERROR "The licence ${name} is missing: nothing matches ${pattern}.")
        endif()
        list(GET found 0 file)
        add_custom_command(TARGET dist POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy ${file} ${out}/${name})
    endforeach()
endfunction()
