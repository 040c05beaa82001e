# The layers, enforced: every file of a library or program may include only headers of that
# library and of the libraries it links (directly, or through their public links), and a Qt header
# only where Qt is linked. The check runs before any of those libraries is compiled, so a break
# fails the build with the file, the header and the library it would need.

# Which library or program a file of the source tree belongs to: the first prefix that matches.
# Files under no prefix here (tests, benchmarks, fuzz targets) are not layered, and product code
# may not include them.
set(ROKVAN_LAG_EIERE
    "platform/qt/driver/=platform_qt_driver"
    "platform/qt/=platform_qt"
    "platform/scripted/=platform_scripted"
    "platform/files/=platform_files"
    "platform/script_log.=platform_script"
    "platform/=platform_api"
    "resources/=resources"
    "common/=rokvan_common"
    "rokvan/main.cpp=rokvan"
    "rokvan/serie.h=rokvan_compute"
    "rokvan/compute/=rokvan_compute"
    "rokvan/reader/=rokvan_reader"
    "rokvan/report/=rokvan_report"
    "rokvan/app/=rokvan_app"
    "rokvanreg/main.cpp=rokvanreg"
    "rokvanreg/app/=rokvanreg_app"
    "tools/rokvan-cli/rapport.cpp=rokvan-cli-pdf"
    "tools/rokvan-cli/main.cpp=rokvan-cli"
    "tools/rokvan-cli/rapport_start.cpp=rokvan-cli"
    "tools/rokvan-cli/=rokvan_cli"
    "tools/ikoner/=lag_ikoner")

# What target may reach: what it links, and what those link publicly (not $<LINK_ONLY:...>).
function(_rokvan_lag_lukning target ut)
  set(koe "")
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(l ${target} LINK_LIBRARIES)
    if(l)
      list(APPEND koe ${l})
    endif()
  endif()
  get_target_property(l ${target} INTERFACE_LINK_LIBRARIES)
  if(l)
    list(APPEND koe ${l})
  endif()
  set(sett "")
  while(koe)
    list(POP_FRONT koe t)
    if(t MATCHES "^\\$<" OR t IN_LIST sett)
      continue()
    endif()
    list(APPEND sett ${t})
    if(TARGET ${t})
      get_target_property(l ${t} INTERFACE_LINK_LIBRARIES)
      if(l)
        list(APPEND koe ${l})
      endif()
    endif()
  endwhile()
  set(${ut} ${sett} PARENT_SCOPE)
endfunction()

# Called once every layered target is defined.
function(rokvan_haandhev_lag)
  set(konfig ${PROJECT_BINARY_DIR}/lag/lag_konfig.cmake)
  set(stempel ${PROJECT_BINARY_DIR}/lag/lag.ok)
  set(tekst "set(EIERE \"${ROKVAN_LAG_EIERE}\")\n")
  set(maal "")
  foreach(par ${ROKVAN_LAG_EIERE})
    string(REGEX REPLACE "^.*=" "" t "${par}")
    if(TARGET ${t} AND NOT t IN_LIST maal)
      list(APPEND maal ${t})
      _rokvan_lag_lukning(${t} lukning)
      string(APPEND tekst "set(\"LUKNING_${t}\" \"${lukning}\")\n")
    endif()
  endforeach()
  file(GLOB_RECURSE filer CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/platform/*.h ${PROJECT_SOURCE_DIR}/platform/*.cpp
       ${PROJECT_SOURCE_DIR}/resources/*.h ${PROJECT_SOURCE_DIR}/resources/*.cpp
       ${PROJECT_SOURCE_DIR}/common/*.h ${PROJECT_SOURCE_DIR}/common/*.cpp
       ${PROJECT_SOURCE_DIR}/rokvan/*.h ${PROJECT_SOURCE_DIR}/rokvan/*.cpp
       ${PROJECT_SOURCE_DIR}/rokvanreg/*.h ${PROJECT_SOURCE_DIR}/rokvanreg/*.cpp
       ${PROJECT_SOURCE_DIR}/tools/*.h ${PROJECT_SOURCE_DIR}/tools/*.cpp)
  string(APPEND tekst "set(FILER \"${filer}\")\n")
  file(CONFIGURE OUTPUT ${konfig} CONTENT "${tekst}")

  list(TRANSFORM filer PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE kilder)
  add_custom_command(
    OUTPUT ${stempel}
    COMMAND ${CMAKE_COMMAND} -DKONFIG=${konfig} -DKILDE=${PROJECT_SOURCE_DIR} -DSTEMPEL=${stempel}
            -P ${PROJECT_SOURCE_DIR}/cmake/lagsjekk.cmake
    DEPENDS ${kilder} ${konfig} ${PROJECT_SOURCE_DIR}/cmake/lagsjekk.cmake
    COMMENT "Checking that every layer includes only what it links"
    VERBATIM)
  add_custom_target(lagsjekk ALL DEPENDS ${stempel})
  foreach(t ${maal})
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      add_dependencies(${t} lagsjekk)
    endif()
  endforeach()
endfunction()
