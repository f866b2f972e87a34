# talvenor_loaded_library_name(<variable> <library>) sets <variable> to the name the system's
# loader finds a library by when the program loads it itself: the SONAME of a shared object
# (libzip.so.4), the DLL an import library stands for (libzip.dll).
function(talvenor_loaded_library_name variable library)
  if(WIN32)
    find_program(TALVENOR_DLLTOOL NAMES ${talvenor_windows_triplet}-dlltool dlltool REQUIRED)
    execute_process(COMMAND ${TALVENOR_DLLTOOL} --identify ${library}
      OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  else()
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library}
      OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "SONAME +([^\n]+)" found "${headers}")
    set(name "${CMAKE_MATCH_1}")
  endif()
  if(name STREQUAL "")
    message(FATAL_ERROR "The name the loader finds ${library} by is unknown")
  endif()
  set(${variable} "${name}" PARENT_SCOPE)
endfunction()
