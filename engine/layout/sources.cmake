# layout area of the engine (sources listed explicitly).
set(ENGINE_LAYOUT_SOURCES)
