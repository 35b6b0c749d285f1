# Writes one editor file: cmake -DGENERATOR=kprofile-syntax -DKIND=... -DOUTPUT=file -P render_file.cmake
get_filename_component(_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${_dir})
execute_process(COMMAND ${GENERATOR} ${KIND} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${GENERATOR} ${KIND} failed: ${status}")
endif()
