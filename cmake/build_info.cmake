# What the game reports as its version. It lies beside the bin folder, where BuildInfo reads it.
math(EXPR build_number "${PROJECT_VERSION_MAJOR} * 10000 + ${PROJECT_VERSION_MINOR} * 100 + ${PROJECT_VERSION_PATCH}")
string(TIMESTAMP build_date "%Y-%m-%d" UTC)
if(VELKOR_SANITIZE)
    set(is_development True)
    set(is_retail False)
else()
    set(is_development False)
    set(is_retail True)
endif()

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/build_info.txt CONTENT [[
[BuildInfo]
AppVersion: ${PROJECT_VERSION}
BuildNumber: ${build_number}
BuildDate: ${build_date}
IsRetail: ${is_retail}
IsEngineDevelopment: ${is_development}
CompanyName: Velkor
ProductName: Velkor
iPhoneBundleIdentifier: games.velkor.racing
]])
