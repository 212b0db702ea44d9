# Tests of engine/input.
set(ENGINE_INPUT_TESTS)
