# services area of the engine (sources listed explicitly).
set(ENGINE_SERVICES_SOURCES)
