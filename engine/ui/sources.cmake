# ui area of the engine (sources listed explicitly).
set(ENGINE_UI_SOURCES)
