# Tests of engine/services.
set(ENGINE_SERVICES_TESTS)
