# CMake package of the k2utils editor utility library.
#
#   find_package(k2utils CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE k2utils::k2utils)   # links libk2utils.so.2
#   target_link_libraries(host PRIVATE k2utils::headers)  # header only, for dlopen
#
# k2utils_VERSION is the library's version, "2.01.1".
include("${CMAKE_CURRENT_LIST_DIR}/k2utilsTargets.cmake")
