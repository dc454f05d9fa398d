# Compresses a file as Debian wants it: gzip -9 without a name or time stamp
# in the header (-n), so that the same input gives the same bytes.
#
# usage: cmake -DINPUT=FILE -DOUTPUT=FILE.gz -P gzip_file.cmake
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND gzip -9n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "gzip ${INPUT}: ${result}")
endif()
