# net area of the engine (sources listed explicitly).
set(ENGINE_NET_SOURCES)
