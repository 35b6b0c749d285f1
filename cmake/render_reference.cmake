# Writes one page of the profile language reference: cmake -DKPROFILE=...
# -DFORMAT=man|markdown -DOUTPUT=file -P render_reference.cmake
execute_process(COMMAND ${KPROFILE} --list-keywords=${FORMAT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${KPROFILE} --list-keywords=${FORMAT} failed: ${status}")
endif()
