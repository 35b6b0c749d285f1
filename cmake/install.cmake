# Install rules beyond the targets' own (kprofile, kprodump, the library and
# the headers are installed by their folders):
#   lib/cmake/k2utils/   the CMake package: find_package(k2utils CONFIG) gives
#                        k2utils::k2utils (the library) and k2utils::headers
#   lib/pkgconfig/       k2utils.pc
#   share/man/man1, man3 the man pages of the tools and of UtilEntry
#   share/doc/k2utils/   the example host, a starting point for an editor
# Every installed file finds its prefix relative to its own location, so an
# install into any prefix or DESTDIR (cmake --install --prefix, make install)
# works without reconfiguring.
include_guard(GLOBAL)
include(CMakePackageConfigHelpers)

# The installed programs carry a run path relative to their own place
# ($ORIGIN/../lib), so that the library of their prefix is found first, from
# any prefix and without LD_LIBRARY_PATH.  They are linked with it: a build
# run path that the install rewrites would be padded with empty entries,
# which the loader reads as the current directory.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(_k_program_rpath "${CMAKE_INSTALL_LIBDIR}")
else()
  file(RELATIVE_PATH _k_bin_to_lib "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
  set(_k_program_rpath "$ORIGIN/${_k_bin_to_lib}")
endif()
set_target_properties(kprofile kprodump PROPERTIES
  INSTALL_RPATH "${_k_program_rpath}" BUILD_WITH_INSTALL_RPATH ON)

# The CMake package.  The version file accepts requests for any 2.x (the
# soname's promise); it also refuses a build of another address width.
set(_k2utils_cmake_dir "${CMAKE_INSTALL_LIBDIR}/cmake/k2utils")
install(EXPORT k2utilsTargets NAMESPACE k2utils:: DESTINATION ${_k2utils_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/k2utilsConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/k2utilsConfig.cmake
              ${PROJECT_BINARY_DIR}/k2utilsConfigVersion.cmake
        DESTINATION ${_k2utils_cmake_dir})

# The pkg-config file.
set(_pc_dir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(K2UTILS_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(K2UTILS_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  # One ".." for every component of lib/pkgconfig (or lib/<triplet>/pkgconfig).
  set(_up "")
  string(REPLACE "/" ";" _parts "${_pc_dir}")
  foreach(_part IN LISTS _parts)
    set(_up "${_up}/..")
  endforeach()
  set(K2UTILS_PC_PREFIX "\${pcfiledir}${_up}")
  set(K2UTILS_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(K2UTILS_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
  set(K2UTILS_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/utillib/k2utils.pc.in ${PROJECT_BINARY_DIR}/k2utils.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/k2utils.pc DESTINATION ${_pc_dir})

# Man pages.  k2utils(3) is a one-line page that shows UtilEntry(3).
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/kprofile.1 ${PROJECT_SOURCE_DIR}/docs/man/kprodump.1
              ${PROJECT_SOURCE_DIR}/docs/man/kprofile-lsp.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/UtilEntry.3 ${PROJECT_SOURCE_DIR}/docs/man/k2utils.3
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)

# The example host: its source and the CMakeLists.txt that builds it against
# the installed package.
install(FILES ${PROJECT_SOURCE_DIR}/examples/host/host.c ${PROJECT_SOURCE_DIR}/examples/host/CMakeLists.txt
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/k2utils/examples/host)
