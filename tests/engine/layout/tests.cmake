# Tests of engine/layout.
set(ENGINE_LAYOUT_TESTS)
