# Finds the navigation-mesh libraries as Debian's librecast-dev installs them: headers in a
# recastnavigation include folder and shared libraries without CMake or pkg-config files.
#
# Defines RecastNavigation_FOUND and the imported targets RecastNavigation::Recast (mesh baking),
# RecastNavigation::Detour (meshes and queries) and RecastNavigation::DetourCrowd (path corridors).
# They are shared libraries: there are no static ones to link, in any build type.

find_path(RecastNavigation_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(RecastNavigation_Recast_LIBRARY Recast)
find_library(RecastNavigation_Detour_LIBRARY Detour)
find_library(RecastNavigation_DetourCrowd_LIBRARY DetourCrowd)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation
  REQUIRED_VARS RecastNavigation_Recast_LIBRARY RecastNavigation_Detour_LIBRARY
                RecastNavigation_DetourCrowd_LIBRARY RecastNavigation_INCLUDE_DIR)

if(RecastNavigation_FOUND)
  foreach(component Recast Detour DetourCrowd)
    if(NOT TARGET RecastNavigation::${component})
      add_library(RecastNavigation::${component} SHARED IMPORTED)
      set_target_properties(RecastNavigation::${component} PROPERTIES
        IMPORTED_LOCATION "${RecastNavigation_${component}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RecastNavigation_INCLUDE_DIR}")
    endif()
  endforeach()
  # The corridor of DetourCrowd works on Detour's meshes.
  set_property(TARGET RecastNavigation::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
endif()

mark_as_advanced(RecastNavigation_INCLUDE_DIR RecastNavigation_Recast_LIBRARY RecastNavigation_Detour_LIBRARY
                 RecastNavigation_DetourCrowd_LIBRARY)
