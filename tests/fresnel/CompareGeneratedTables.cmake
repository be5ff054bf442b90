# Runs the colour-table generator into OUTPUT_DIRECTORY and compares each file
# with the one committed in COMMITTED_DIRECTORY.
file(MAKE_DIRECTORY ${OUTPUT_DIRECTORY})
execute_process(COMMAND ${GENERATOR} ${DATA_DIRECTORY} ${OUTPUT_DIRECTORY} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${result}")
endif()
foreach(table SpectralTables.cpp RobertsonTable.cpp)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
    ${OUTPUT_DIRECTORY}/${table} ${COMMITTED_DIRECTORY}/${table} RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "fresnel/${table} is not what the generator makes of fresnel/data; "
                        "build the target regenerate_color_tables")
  endif()
endforeach()
