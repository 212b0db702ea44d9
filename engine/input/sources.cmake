# input area of the engine (sources listed explicitly).
set(ENGINE_INPUT_SOURCES)
