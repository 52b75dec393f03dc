# The static library of one folder of the system's code (a screen or a service and what it
# needs), linked into the plug-in library that carries its area. A folder's CMakeLists.txt is
# this one call:
#
#     orvek_add_area_library(orders_history FOR orderdesk
#       SOURCES TF_HistoricoTransacaoPagamento.cpp
#       LIBS forms_base platform_grid)
#
# FOR names the plug-in library (libs/<library>) that links it; the library reads the list
# with orvek_area_libraries_of().
function(orvek_add_area_library name)
  cmake_parse_arguments(ARG "" "FOR" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  orvek_target_warnings(${name})
  if(ARG_FOR)
    set_property(GLOBAL APPEND PROPERTY ORVEK_AREA_LIBRARIES_OF_${ARG_FOR} ${name})
  endif()
endfunction()

# The area libraries made FOR `library`, in the order they were made.
function(orvek_area_libraries_of library out)
  get_property(parts GLOBAL PROPERTY ORVEK_AREA_LIBRARIES_OF_${library})
  set(${out} ${parts} PARENT_SCOPE)
endfunction()
