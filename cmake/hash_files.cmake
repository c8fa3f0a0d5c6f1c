# cmake -DFILES=a.json;b.json -DOUTPUT=hashes.json -P hash_files.cmake
# Writes a JSON object from each file's name, without its extension, to the SHA-1 of its bytes.
set(hashes "{}")
foreach(path ${FILES})
    get_filename_component(name ${path} NAME_WE)
    file(SHA1 ${path} hash)
    string(JSON hashes SET ${hashes} ${name} "\"${hash}\"")
endforeach()
file(WRITE ${OUTPUT} "${hashes}\n")
