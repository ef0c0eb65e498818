# wgmousectl's JSON Schemas (docs/schema/) are valid draft 2020-12 schemas.
# The tests that run wgmousectl --json check its output against them
# (json_schema_check.h), with Debian's python3-jsonschema
# (scripts/install-deps.sh test); hence /usr/bin/python3, since the python3
# first on PATH may be another one without it.
file(GLOB wgmousectl_schemas CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/schema/*.schema.json)
add_test(NAME wgmousectlJsonSchemasAreValidSchemas
         COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/validate_json_output.py
                 --check-schemas ${wgmousectl_schemas})
