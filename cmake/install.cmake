# Install rules beyond the targets' own (kprofile, kprodump, libk2utils.so and
# k2utils.h are installed by their folders): the pkg-config file of the
# library and the man pages.  The pkg-config file finds its prefix relative to
# its own location, so an install into any prefix (cmake --install --prefix)
# works without reconfiguring.
include_guard(GLOBAL)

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
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/kprofile.1 ${PROJECT_SOURCE_DIR}/docs/man/kprodump.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
