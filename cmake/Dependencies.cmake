# Libraries cross-built once by scripts/setup.sh into a cache outside the checkout.
if(NOT VT_PREFIX)
    execute_process(COMMAND bash -c ". '${PROJECT_SOURCE_DIR}/scripts/paths.sh' && printf %s \"$VT_PREFIX\""
                    OUTPUT_VARIABLE VT_PREFIX)
endif()
set(VT_PREFIX ${VT_PREFIX} CACHE PATH "Prefix of the cross-built dependencies")
if(NOT EXISTS ${VT_PREFIX}/lib/libgtest.a)
    message(FATAL_ERROR "The cross-built dependencies are missing from ${VT_PREFIX}; run 'make setup' first.")
endif()

function(vt_imported name)
    cmake_parse_arguments(A "" "" "LIBS;INCLUDES;LINKS" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${A_LIBS};${A_LINKS}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}")
endfunction()

set(mingw_lib /usr/i686-w64-mingw32/lib)
vt_imported(vt::zlib LIBS ${mingw_lib}/libz.a)
vt_imported(vt::jpeg LIBS ${VT_PREFIX}/lib/libjpeg.a INCLUDES ${VT_PREFIX}/include)
vt_imported(vt::png LIBS ${VT_PREFIX}/lib/libpng16.a INCLUDES ${VT_PREFIX}/include LINKS vt::zlib)
vt_imported(vt::tiff LIBS ${VT_PREFIX}/lib/libtiff.a INCLUDES ${VT_PREFIX}/include LINKS vt::zlib)
vt_imported(vt::gtest LIBS ${VT_PREFIX}/lib/libgtest.a INCLUDES ${VT_PREFIX}/include)
vt_imported(vt::fmt INCLUDES ${VT_PREFIX}/fmt-include)
target_compile_definitions(vt::fmt INTERFACE FMT_HEADER_ONLY=1)

# Type libraries are compiled from IDL with Wine's IDL compiler against Wine's system IDL files.
find_program(VT_WIDL i686-w64-mingw32-widl REQUIRED)
find_path(VT_IDL_DIR oaidl.idl PATHS /usr/include/wine/wine/windows NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(VT_TLB_DIR stdole2.tlb PATHS /usr/lib/i386-linux-gnu/wine/i386-windows NO_CMAKE_FIND_ROOT_PATH REQUIRED)
