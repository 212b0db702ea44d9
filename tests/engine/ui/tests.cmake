# Tests of engine/ui.
set(ENGINE_UI_TESTS)
