# Merges the text table into the shipped configuration document.
# Inputs: BODY (the document without "localization"), LOCALIZATION (a JSON array of records),
# OUTPUT (the generated document).
cmake_minimum_required(VERSION 3.25)

file(READ "${BODY}" body)
file(READ "${LOCALIZATION}" table)

string(JSON body_type ERROR_VARIABLE body_error TYPE "${body}")
if(body_error OR NOT body_type STREQUAL "OBJECT")
  message(FATAL_ERROR "${BODY}: the configuration body must be a JSON object (${body_error})")
endif()
string(JSON table_type ERROR_VARIABLE table_error TYPE "${table}")
if(table_error OR NOT table_type STREQUAL "ARRAY")
  message(FATAL_ERROR "${LOCALIZATION}: the text table must be a JSON array (${table_error})")
endif()

string(JSON merged SET "${body}" localization "${table}")
file(WRITE "${OUTPUT}.tmp" "${merged}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
